#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/requests/MailMessages.h"

/// Hands the answers to mail requests to every screen that listens.
namespace Orvane::ClientMailActions {

ORVANE_MAIL_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

} // namespace Orvane::ClientMailActions
