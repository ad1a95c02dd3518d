#pragma once
// Entries with the parameters that make an entry conditional (versions, check functions,
// languages, components, tasks) and the operations on one word of a delimited parameter.

#include "script/SectionListItem.h"
#include "script/TextHelpers.h"

namespace varnook {

class TInnoCommonSectionItem : public TInnoSectionListItem
{
public:
    VARNOOK_PARAM_PROPERTY(MinVersion, piMinVersion)
    VARNOOK_PARAM_PROPERTY(OnlyBelowVersion, piOnlyBelowVersion)
    VARNOOK_PARAM_PROPERTY(BeforeInstall, piBeforeInstall)
    VARNOOK_PARAM_PROPERTY(AfterInstall, piAfterInstall)
    VARNOOK_PARAM_PROPERTY(Check, piCheck)
    VARNOOK_PARAM_PROPERTY(Language, piLanguages)

    bool HasDelimitedProperty(QStringView AName, QStringView AValue, QStringView ADelimiter) const;
    void AddDelimitedProperty(QStringView AName, const QString &AValue, QStringView ADelimiter);
    void RemoveDelimitedProperty(QStringView AName, QStringView AValue, QStringView ADelimiter);

    // A variable without its part keeps the value it had.
    void GetMinVersion(QString &AWindows, QString &AWindowsNT) const;
    void GetOnlyBelowVersion(QString &AWindows, QString &AWindowsNT) const;
    void SetMinVersion(const QString &AWindows, const QString &AWindowsNT);
    void SetOnlyBelowVersion(const QString &AWindows, const QString &AWindowsNT);

private:
    void StoreDelimited(QStringView AName, const QString &AJoined);
};

class TInnoCommonSectionComponentItem : public TInnoCommonSectionItem
{
public:
    VARNOOK_PARAM_PROPERTY(Components, piComponents)
};

// Derives from the common item, not the component item: the classes only decide which
// parameters get a named property.
class TInnoCommonSectionTaskItem : public TInnoCommonSectionItem
{
public:
    VARNOOK_PARAM_PROPERTY(Tasks, piTasks)
};

} // namespace varnook
