/*
 * Owns the off-screen images: the target the scene is drawn into, a colour-only copy of it, and
 * the sun's depth map. The scene target and the copy are allocated on first use and rebuilt when
 * the size changes, with a zero framebuffer handle meaning that nothing is allocated.
 * StillScene::keep copies the target's colour out and restoreInto puts it back, both leaving the
 * target bound for further drawing. The shadow map has one fixed size and is made in its
 * constructor.
 */
#include "engine/render/detail/RenderTargets.h"

#include <cstring>

namespace engine::render_detail {

SceneTarget::~SceneTarget() {
    release();
}

// Zeroing the handles makes a second call harmless and tells bind() to allocate again.
void SceneTarget::release() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl_.DeleteRenderbuffers(1, &color_);
    if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool SceneTarget::bind(int width, int height) {
    // Storage is made for one size, so a change of size means starting over.
    if (framebuffer_ && (width != width_ || height != height_)) release();
    if (!framebuffer_) {
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.GenRenderbuffers(1, &color_);
        gl_.GenRenderbuffers(1, &depth_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
        // Checked only once both attachments are in place. On failure release() also clears the
        // size recorded above, the window is bound again, and the next call makes a fresh attempt.
        if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            release();
            gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    // Needed when the target already existed, since the block above is then skipped.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.Viewport(0, 0, width_, height_);
    return true;
}

// Copies pixel for pixel without scaling and leaves the window bound. Only colour is copied, so
// the window gets no scene depth.
void SceneTarget::showInWindow() const {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> SceneTarget::readTopDown() const {
    // An empty result means that no target has been allocated.
    if (!framebuffer_) return {};
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows arrive without padding, matching `row`. The setting stays in force afterwards.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL counts rows from the bottom; pictures start at the top.
    std::vector<uint8_t> topDown(bottomUp.size());
    // With a height of 3, row 0 comes from row 2, row 1 from itself and row 2 from row 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(topDown.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height_ - 1 - y) * row, row);
    }
    return topDown;
}

StillScene::~StillScene() {
    release();
}

void StillScene::release() {
    if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
    if (color_) gl_.DeleteRenderbuffers(1, &color_);
    framebuffer_ = color_ = 0;
    width_ = height_ = 0;
}

// Returns whether a copy is now held. The target ends up bound either way, so the caller can go on
// drawing into it.
bool StillScene::keep(const SceneTarget& target) {
    const int w = target.width();
    const int h = target.height();
    if (framebuffer_ && (w != width_ || h != height_)) release();
    if (!framebuffer_) {
        gl_.GenFramebuffers(1, &framebuffer_);
        gl_.GenRenderbuffers(1, &color_);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Clears the handle, so the copy below is skipped and the result is false.
        if (!complete) release();
        width_ = complete ? w : 0;
        height_ = complete ? h : 0;
    }
    if (framebuffer_) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        gl_.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The copy split the read and draw bindings between two framebuffers; this joins them again.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    return framebuffer_ != 0;
}

bool StillScene::restoreInto(const SceneTarget& target) const {
    // A copy of another size is refused, not stretched, and the bindings are left alone, so the
    // caller must draw the scene anew.
    if (!framebuffer_ || width_ != target.width() || height_ != target.height()) return false;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer());
    // Only colour comes back. The target's depth is whatever was there before, not that of the
    // kept picture.
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    return true;
}

ShadowMap::ShadowMap(const GlApi& gl, int size) : gl_(gl), size_(size) {
    gl_.GenTextures(1, &texture_);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    // Sixteen bits keep the sun's depth to millimetres over the shadowed range, in half the
    // memory of 24 (which drivers store in 32).
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_SHORT, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Compared in the sampler, so the linear filter blends lit and shadowed (free 2 x 2 PCF).
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A sample passes, and counts as lit, when its depth is no greater than the one stored in the
    // map.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    gl_.GenFramebuffers(1, &framebuffer_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // With no colour attachment, drawing and reading colour are switched off, or some drivers
    // would call the framebuffer incomplete.
    const GLenum none = GL_NONE;
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    // A constructor cannot return failure, so the outcome is stored for later.
    complete_ = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    gl_.DeleteFramebuffers(1, &framebuffer_);
    gl_.DeleteTextures(1, &texture_);
}

void ShadowMap::bind() const {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport stays at the map's size until another target sets it, as SceneTarget::bind
    // does.
    gl_.Viewport(0, 0, size_, size_);
}

}  // namespace engine::render_detail
