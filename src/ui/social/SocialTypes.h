#pragma once

namespace Orvane {

/// Makes the screens of chat, friends, parties, guilds, trade, mail and the bank known to content.
void RegisterSocialTypes();

/// Forgets what the social screens keep for the whole run.
void ResetSocial();

} // namespace Orvane
