; Kind: a wizard size out of range
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
WizardSizePercent=99
