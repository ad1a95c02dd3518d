; Kind: a component no [Components] entry declares
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Components]
Name: main; Description: Main
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; Components: mian
