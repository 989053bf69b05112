#pragma once

#include "core/Vocabulary.h"

// Small components through which a button leads elsewhere. Only web and mail addresses are opened.
namespace Orvane {

/// Opens an address in the browser.
class OpenURL : public Component {
public:
    std::string url;

    static void Describe(TypeBuilder<OpenURL>& type);

    void Open() { OpenAddress(url); }
    void OpenAddress(const std::string& address);
};

/// Opens the game's own site, or any link.
class Hyperlinks : public Component {
public:
    std::string webSite;

    static void Describe(TypeBuilder<Hyperlinks>& type);

    void OpenWebSite() { OpenURL(webSite); }
    void OpenURL(const std::string& link);
};

/// Makes the button on its object load a scene, in place of whatever code had it do.
class SceneSwitcherButton : public Component {
public:
    std::string targetScene;

    static void Describe(TypeBuilder<SceneSwitcherButton>& type);

protected:
    void OnCreate() override;
};

} // namespace Orvane
