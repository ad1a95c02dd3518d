; Kind: a yes/no directive with another word
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
DisableWelcomePage=maybe
