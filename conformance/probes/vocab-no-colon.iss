; Kind: an entry piece without a colon
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; ignoreversion
