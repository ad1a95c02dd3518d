#pragma once
// The update service's answer: INI text with the section "Varnook".

#include <QByteArray>
#include <QString>

#include <optional>

namespace varnook {

struct TUpdateAnswer
{
    int Build = -1;    // the latest release's build; -1 when absent or not a number
    QString Version;   // shown to the user
    QString Url;       // the latest package
    QString Signature; // base64 Ed25519 signature of the package; empty when the answer has none
};

// None when the text is not an answer of the service (no "Varnook" section).
std::optional<TUpdateAnswer> ParseUpdateAnswer(const QByteArray &AText);

} // namespace varnook
