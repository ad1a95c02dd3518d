; Kind: a word only a later version takes (WizardStyle=modern dynamic)
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
WizardStyle=modern dynamic
