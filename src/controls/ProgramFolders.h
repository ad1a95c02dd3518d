#pragma once
// Where the program keeps its files, where it writes temporary ones, where Inno Setup is
// installed and which build it is. Nothing is remembered: every call looks again.

#include <QString>
#include <QStringList>

namespace varnook {

class TRegistryStore;

// The base folders the look-ups start from; tests point them at temporary folders.
struct TProgramPaths
{
    QString UserDataRoot;        // per-user application data, e.g. ~/.local/share
    QStringList SharedDataRoots; // all-users application data, e.g. /usr/local/share, /usr/share
    QString TempRoot;            // the system's temporary folder
    QString WinePrefix;          // a Wine prefix that may hold Inno Setup; empty for none

    // From QStandardPaths, the temporary folder, and WINEPREFIX (or ~/.wine).
    static TProgramPaths FromEnvironment();
};

class TProgramFolders
{
public:
    // registry: the program's own registry store; null uses the one in CommonAppData.
    explicit TProgramFolders(TProgramPaths paths = TProgramPaths::FromEnvironment(),
                             const TRegistryStore *registry = nullptr);

    const TProgramPaths &Paths() const { return m_paths; }

    // The per-user "Varnook" folder with a trailing separator. On first use it is copied from
    // the all-users folder when that exists, otherwise created.
    QString CommonAppData() const;
    QString TempDir() const;
    QString SettingsFile() const;      // "settings.ini"
    QString FormsFile() const;         // "forms.ini"
    QString HighlightInnoFile() const; // "highlight_inno.ini"
    QString HighlightPasFile() const;  // "highlight_pas.ini"
    QString RegistryFile() const;      // the Linux registry store
    QString SecretKeyFile() const;     // the per-user key of protected secrets

    // The per-user place where an Inno Setup compiler can be put: CommonAppData + "innosetup/".
    QString BundledInnoSetupDir() const;
    // The Inno Setup installation folder with a trailing separator, or a lone separator.
    // Looks in the program's registry store (version 6, then 5), then a Wine prefix's registry,
    // then BundledInnoSetupDir when it holds ISCmplr.dll.
    QString InnoSetupDirFromRegistry() const;

private:
    TProgramPaths m_paths;
    const TRegistryStore *m_registry;
};

// The build number of this program (the fourth version field).
int AppBuild();
// major.minor.release.build, the build padded to four digits: "0.1.0.0000".
QString AppVersionText();

} // namespace varnook
