/*
 * Lists the words that later Inno Setup versions add, each with the version that first takes it,
 * and finds one by kind, owner and name; VersionText turns the packed version back into dotted
 * text.
 */
#include "script/vocabulary/LaterVersions.h"

#include "script/vocabulary/WordMatch.h"

#include <iterator>

namespace varnook {

namespace {

using K = TLaterWordKind;
// Traced through VersionText, 0x06050000 prints "6.5.0"; its last byte is zero, so there is no
// fourth part.
constexpr qint64 V65 = 0x06050000;

const TLaterWord LaterWords[] = {
    {K::Section, "", "ISSigKeys", V65},
    {K::Directive, "", "ArchiveExtraction", V65},
    {K::Directive, "", "SetupArchitecture", V65},
    {K::Directive, "", "WizardBackColor", V65},
    {K::DirectiveWord, "WizardStyle", "dynamic", V65},
    {K::DirectiveWord, "WizardStyle", "dark", V65},
    {K::DirectiveWord, "WizardStyle", "light", V65},
    {K::Parameter, "Files", "ISSigAllowedKeys", V65},
    {K::Flag, "Files", "issigverify", V65},
    {K::Flag, "Files", "extractarchive", V65},
    {K::Parameter, "Run", "OnLog", V65},
};

} // namespace

namespace vocabulary {

const TLaterWord *LaterWord(TLaterWordKind AKind, QStringView AWhere, QStringView AName)
{
    // Linear scan in which kind, owner and name must all match, so "dark" is found as a
    // WizardStyle word but not as a directive.
    for (const TLaterWord &word : LaterWords)
        if (word.Kind == AKind && SameWord(word.Where, AWhere) && SameWord(word.Name, AName))
            return &word;
    return nullptr;
}

} // namespace vocabulary

QString VersionText(qint64 AVersion)
{
    QString text = QStringLiteral("%1.%2.%3")
                       .arg((AVersion >> 24) & 0xFF)
                       .arg((AVersion >> 16) & 0xFF)
                       .arg((AVersion >> 8) & 0xFF);
    if (AVersion & 0xFF)
        text += QStringLiteral(".%1").arg(AVersion & 0xFF);
    return text;
}

} // namespace varnook
