; Kind: a wizard size out of range
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
WizardSizePercent=99
