; Kind: a word only a later version takes (WizardStyle=modern dynamic)
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
WizardStyle=modern dynamic
