#pragma once
// Private to engine/audio. One OpenAL device with its context. Clips and voices made on it hold
// it shared, so the device, its clips and the sources playing them may go in any order; the
// OpenAL device closes when the last of them lets go.
//
// OpenAL keeps one current context per process. Every OpenAL call in this module goes through
// an object that holds its OpenAlContext and calls makeCurrent() first, so several devices
// (tests make many) never talk to each other's context.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/OpenAlExtensions.h"

namespace engine {

class OpenAlContext {
public:
    // The system's default output; null (with the reason in `failure`) when there is none.
    static std::shared_ptr<OpenAlContext> openDefaultOutput(std::string& failure);
    // A device that plays only when rendered, into memory, as mono float frames at
    // `sampleRate`; null (with the reason in `failure`) when OpenAL offers no such device.
    // When OpenAL starts with it (its first use in the process), it starts none of the system's
    // sound backends: probing them would connect to the sound server, whose client library
    // writes into the user's home (~/.config/pulse), and makes ALSA print to stderr. A later
    // default output in the same process then finds only OpenAL's null output. A backend list
    // the user set in ALSOFT_DRIVERS stays.
    static std::shared_ptr<OpenAlContext> openLoopback(int sampleRate, std::string& failure);

    ~OpenAlContext();
    OpenAlContext(const OpenAlContext&) = delete;
    OpenAlContext& operator=(const OpenAlContext&) = delete;

    void makeCurrent() const;
    const std::string& name() const { return name_; }
    bool isLoopback() const { return render_ != nullptr; }
    // Mixes `frames` mono frames into `out` (loopback devices only).
    void render(float* out, int frames) const;

    // OpenAL buffers and sources alive on this device, kept by their owners.
    size_t bufferCount = 0;
    size_t sourceCount = 0;

private:
    OpenAlContext(ALCdevice* device, ALCcontext* context, std::string name,
                  LPALCRENDERSAMPLESSOFT renderer);

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    LPALCRENDERSAMPLESSOFT render_;
};

}  // namespace engine
