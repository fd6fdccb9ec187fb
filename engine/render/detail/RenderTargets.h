#pragma once
// Where frames are drawn. The scene target holds the last finished frame, so a screenshot can be
// read from it at any time (the window's own back buffer is undefined after a swap); the shadow
// map holds the sun's depth view.

#include <cstdint>
#include <vector>

#include "engine/render/detail/GlApi.h"

namespace engine::render_detail {

class SceneTarget {
public:
    explicit SceneTarget(const GlApi& gl) : gl_(gl) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds for drawing at this size, remaking the buffers when the size changed. False when
    // the driver refuses the buffers.
    bool bind(int width, int height);
    // Copies the frame to the window's framebuffer.
    void showInWindow() const;
    // The frame's pixels as RGBA rows, top row first; empty before the first frame.
    std::vector<uint8_t> readTopDown() const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return framebuffer_; }

private:
    void release();

    const GlApi& gl_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// A copy of the scene target's colours, taken after the 3D scene is drawn and before the
// interface, so that frames of a still scene can put a fresh interface over it without drawing
// the scene again.
class StillScene {
public:
    explicit StillScene(const GlApi& gl) : gl_(gl) {}
    ~StillScene();
    StillScene(const StillScene&) = delete;
    StillScene& operator=(const StillScene&) = delete;

    // Copies what `target` holds now; false when the driver refuses the copy's buffer.
    bool keep(const SceneTarget& target);
    // Copies the kept scene back into the bound `target`; false when none of its size is kept.
    bool restoreInto(const SceneTarget& target) const;

private:
    void release();

    const GlApi& gl_;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    int width_ = 0;
    int height_ = 0;
};

class ShadowMap {
public:
    ShadowMap(const GlApi& gl, int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool complete() const { return complete_; }
    int size() const { return size_; }
    // Binds for drawing depth.
    void bind() const;
    GLuint depthTexture() const { return texture_; }

private:
    const GlApi& gl_;
    int size_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    bool complete_ = false;
};

}  // namespace engine::render_detail
