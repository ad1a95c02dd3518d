; Sample Viewer installer: what runs and what is removed around installing it.
#define MyAppName "Sample Viewer"
#define WithService

[Setup]
AppName={#MyAppName}
AppVersion=1.5
DefaultDirName={autopf}\{#MyAppName}

[Files]
Source: "..\build\Release\SampleViewer.exe"; DestDir: "{app}"; Flags: ignoreversion
Source: "..\build\Release\svcsetup.exe"; DestDir: "{app}"

[InstallDelete]
; leftovers of 1.x
Type: files; Name: "{app}\old viewer.exe"
Type: filesandordirs; Name: "{app}\cache"

[Run]
; the service first, then the optional launch
#ifdef WithService
Filename: "{app}\svcsetup.exe"; Parameters: "/install /quiet"; StatusMsg: "Installing the service..."; Flags: runhidden
#endif

   ; a comment indented with blanks
Filename: "{app}\SampleViewer.exe"; Description: "{cm:LaunchProgram,{#StringChange(MyAppName, '&', '&&')}}"; Flags: nowait postinstall skipifsilent

Filename: "{app}\README.TXT"; Description: "View the README file"; Flags: postinstall shellexec skipifsilent unchecked

[UninstallRun]
#ifdef WithService
Filename: "{app}\svcsetup.exe"; Parameters: "/uninstall"; RunOnceId: "RemoveService"; Flags: runhidden
#endif

[UninstallDelete]
Type: dirifempty; Name: "{app}"

[Varnook_PreCompile]
; build the program first
Name: "/usr/bin/make"; Parameters: "-C ..\build release"; Flags: AbortOnError

[Varnook_PostCompile]
Name: "/usr/bin/true"
