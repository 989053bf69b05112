/*
 * Turns the key lists of the .inc files into one table of built-in texts, built on the first call
 * of Texts and shared by every later one.
 */
#include "core/localization/DefaultLocale.h"

namespace Orvane::DefaultLocale {
namespace {

constexpr struct {
    const char* key;
    const char* text;
} BUILT_IN_TEXTS[] = {
#define ORVANE_KEY(name, number, text) {#name, text},
#include "core/localization/UIFormatKeys.inc"
#include "core/localization/UIItemTypeKeys.inc"
#include "core/localization/UISkillTypeKeys.inc"
#include "core/localization/UITextKeys.inc"
#undef ORVANE_KEY
};

} // namespace

const TextTable& Texts() {
    static const TextTable texts = [] {
        TextTable table;
        for (const auto& [key, text] : BUILT_IN_TEXTS) {
            // An entry with a null text gets no row, so a lookup of its key goes on to the
            // caller's fallback.
            if (text)
                table.emplace(key, text);
        }
        return table;
    }();
    return texts;
}

} // namespace Orvane::DefaultLocale
