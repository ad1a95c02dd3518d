; Kind: a task no [Tasks] entry declares
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Tasks]
Name: icon; Description: Icon
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; Tasks: icn
