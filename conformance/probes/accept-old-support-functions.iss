; Kind: the support functions of Inno Setup 5 in a Check
; Compiler: compiled
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Tasks]
Name: t; Description: T
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; Check: IsTaskSelected('t') and IsComponentSelected('x')
