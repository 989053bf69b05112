#include "ui/social/shop/ExternalIcon.h"

#include <map>

#include "engine/graphics/Texture.h"
#include "engine/http/HttpClient.h"

namespace Orvane {
namespace {

/// The pictures that views show, by address; one that nothing shows any more is downloaded again.
std::map<std::string, std::weak_ptr<Engine::Texture>>& Downloaded() {
    static std::map<std::string, std::weak_ptr<Engine::Texture>> downloaded;
    return downloaded;
}

/// Tied to the image, so it ends with it.
Task<> Download(Picture& image, std::string url, std::shared_ptr<const std::string> wanted) {
    Engine::HttpClient http;
    Engine::HttpResponse response = co_await http.Send({.url = url});
    if (!response.IsSuccess())
        co_return;
    auto texture = std::make_shared<Engine::Texture>();
    // Bytes that are no picture are a failed download too.
    if (!texture->SetFile(std::move(response.body)))
        co_return;
    Downloaded()[url] = texture;
    if (*wanted == url)
        image.SetTexture(std::move(texture));
}

} // namespace

void ExternalIcon::Show(Picture* image, const std::string& url) {
    const bool isOther = url != *_wanted;
    *_wanted = url;
    if (!image)
        return;
    image->Owner().SetActive(!url.empty());
    // The picture of the offer shown before is not this one's.
    if (isOther)
        image->SetTexture(nullptr);
    if (url.empty())
        return;
    image->SetKeepAspect(true);
    if (const std::shared_ptr<Engine::Texture> texture = ValueOr(Downloaded(), url).lock())
        return image->SetTexture(texture);
    Download(*image, url, _wanted);
}

} // namespace Orvane
