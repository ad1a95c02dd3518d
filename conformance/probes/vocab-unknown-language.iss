; Kind: a language no [Languages] entry declares
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Languages]
Name: en; MessagesFile: "compiler:Default.isl"
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; Languages: de
