#include "engine/audio/OpenAlContext.h"

#include <cassert>
#include <cstdlib>

namespace engine {

namespace {

std::string deviceError(ALCdevice* device, const char* what) {
    const ALCchar* reason = alcGetString(device, alcGetError(device));
    return std::string(what) + (reason ? std::string(": ") + reason : std::string());
}

// The game uses no effects; without effect sends each of the voices OpenAL Soft sets up in
// advance (256 of them) is smaller, about 0.7 MB in all. An OpenAL without effects (the
// browser's) refuses the attribute, so it gets none.
#if HR_OPENAL_EFFECT_SENDS
constexpr ALCint kNoEffectSends[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
constexpr ALCint kNoEffectSends[] = {0};
#endif

// Extension entry points come as untyped addresses.
template <class Function>
Function extensionFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

}  // namespace

OpenAlContext::OpenAlContext(ALCdevice* device, ALCcontext* context, std::string name,
                             LPALCRENDERSAMPLESSOFT renderer)
    : device_(device), context_(context), name_(std::move(name)), render_(renderer) {}

OpenAlContext::~OpenAlContext() {
    assert(bufferCount == 0 && sourceCount == 0);
    // ALC does not allow destroying a context that is current, nor closing a device that still has
    // one, hence the order: release, destroy, close.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::shared_ptr<OpenAlContext> OpenAlContext::openDefaultOutput(std::string& failure) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        failure = deviceError(nullptr, "the default output does not open");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, kNoEffectSends);
    if (!context) {
        failure = deviceError(device, "the default output takes no context");
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // The private constructor is out of std::make_shared's reach. The null renderer is what makes
    // isLoopback() false.
    return std::shared_ptr<OpenAlContext>(
        new OpenAlContext(device, context, name ? name : "default output", nullptr));
}

std::shared_ptr<OpenAlContext> OpenAlContext::openLoopback(int sampleRate, std::string& failure) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        failure = "this OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto open =
        extensionFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto supported = extensionFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        nullptr, "alcIsRenderFormatSupportedSOFT");
    auto renderer = extensionFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    // OpenAL Soft reads the backend list once, as it starts, which opening a device does; the
    // null backend opens nothing. The list is taken back at once, so that no program the game
    // starts (a browser) inherits it.
    const bool backendsChosen = std::getenv("ALSOFT_DRIVERS") != nullptr;
    if (!backendsChosen) setenv("ALSOFT_DRIVERS", "null", 1);
    ALCdevice* device = open && supported && renderer ? open(nullptr) : nullptr;
    if (!backendsChosen) unsetenv("ALSOFT_DRIVERS");
    if (!device) {
        failure = deviceError(nullptr, "no loopback device opens");
        return nullptr;
    }
    if (!supported(device, sampleRate, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        failure = "the loopback device cannot render mono float frames at " +
                  std::to_string(sampleRate) + " Hz";
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 0,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        failure = deviceError(device, "the loopback device takes no context");
        alcCloseDevice(device);
        return nullptr;
    }
    return std::shared_ptr<OpenAlContext>(new OpenAlContext(device, context, "loopback", renderer));
}

void OpenAlContext::makeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlContext::render(float* out, int frames) const {
    assert(render_);
    // With asserts compiled out, a call on the default output ends here and leaves `out`
    // untouched.
    if (!render_ || frames <= 0) return;
    render_(device_, out, frames);
}

}  // namespace engine
