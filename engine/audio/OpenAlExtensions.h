#pragma once
// Private to engine/audio. The OpenAL Soft extensions the module uses, where OpenAL has them.
// Emscripten's OpenAL (on WebAudio) has neither their header nor the extensions: there the
// names are declared here so the module builds, and alcIsExtensionPresent says at run time that
// no loopback device exists, as on any OpenAL without them.

#include <AL/al.h>
#include <AL/alc.h>

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#include <AL/efx.h>
#define HR_OPENAL_EFFECT_SENDS 1
#else
// ALC_SOFT_loopback, as OpenAL Soft defines it.
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_MONO_SOFT 0x1500
#define ALC_FLOAT_SOFT 0x1406
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCISRENDERFORMATSUPPORTEDSOFT = ALCboolean (*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
// ALC_EXT_EFX's attribute, for the loopback device's list (never reached without loopback).
#define ALC_MAX_AUXILIARY_SENDS 0x20003
#define HR_OPENAL_EFFECT_SENDS 0
#endif
