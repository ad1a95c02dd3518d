; Kind: an unknown constant
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Dirs]
Name: "{ap}\data"
