; Kind: two words where one is taken
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[InstallDelete]
Type: files dirifempty; Name: "{app}\x"
