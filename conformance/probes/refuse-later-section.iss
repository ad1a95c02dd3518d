; Kind: a section only a later version knows ([ISSigKeys])
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[ISSigKeys]
Name: mykey; KeyFile: "x.ispublickey"
