; Kind: an unknown [Setup] directive
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
AppNme=x
