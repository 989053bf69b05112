#pragma once

#include <memory>
#include <string>

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// The picture that a shop offer, a cash package or a gacha box names by its web address, in a view's raw image.
///
/// The picture is downloaded once while anything shows it; the platform decodes it when it draws it. A download that
/// ends after its view moved on to another address is not shown there.
class ExternalIcon {
public:
    ExternalIcon() = default;
    // A copy of a view waits for downloads of its own.
    ExternalIcon(const ExternalIcon&) {}
    ExternalIcon& operator=(const ExternalIcon&) { return *this; }

    /// Shows the image only for an address, and the picture of that address once it has come. A download that fails
    /// leaves the image as it was.
    void Show(Picture* image, const std::string& url);

private:
    /// The address that the view wants now, which a download compares with its own when it ends.
    std::shared_ptr<std::string> _wanted = std::make_shared<std::string>();
};

} // namespace Orvane
