#pragma once
// Wires the menu's privacy and share buttons when the menu starts: the privacy page of this
// game's publisher (from the publisher-account table of the build settings), and the Facebook
// and VK share pages pointing at this game's store page. Each address is fixed then; a share
// button whose host the build does not name well, like the privacy button of an unknown
// publisher, opens nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace engine {
class Button;
}

namespace Tessaly::Utilites {

class KivSocialButtons : public engine::Component {
public:
    std::string title;        // already fit for a link; may be empty
    std::string description;  // already fit for a link; may be empty
    engine::Button* facebookButton = nullptr;
    engine::Button* vkButton = nullptr;
    engine::Button* privacyButton = nullptr;

private:
    std::string bundle;
    // "https://<store web host>/store/apps/details?id=", the build's store host; empty when the
    // build names none.
    std::string ANDROID_URL_CONSTANT_PART;

public:
    static void describe(engine::Fields<KivSocialButtons>& f);

protected:
    void onBeforeFirstFrame() override;

private:
    void SetUpButton(engine::Button* button, const std::string& url);
    std::string GetPrivacyURL();
    std::string GetFacebookURL();
    std::string GetVkURL();
    // "http://<host><path>?" for a share page, or empty (logged) when this page cannot be
    // built: the host setting `setting` is not a host name, or there is no store page to share.
    std::string SharePage(const char* setting, const std::string& host, const char* path);
};

}  // namespace Tessaly::Utilites
