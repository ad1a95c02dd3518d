; Kind: a section only a later version knows ([ISSigKeys])
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[ISSigKeys]
Name: mykey; KeyFile: "x.ispublickey"
