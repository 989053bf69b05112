#pragma once

#include "ui/shell/UIVocabulary.h"

namespace Orvane {

/// Shows the connection's round-trip time and the server's clock, for diagnosis.
class UINetworkTime : public Component {
public:
    Ref<Label> textRtt;
    Ref<Label> textServerTimestamp;

    static void Describe(TypeBuilder<UINetworkTime>& type);

protected:
    void Update() override;
};

} // namespace Orvane
