; Kind: a flag without the flag it needs
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; Flags: createallsubdirs
