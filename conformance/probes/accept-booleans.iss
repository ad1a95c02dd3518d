; Kind: accepted: any boolean word for yes/no and auto/yes/no directives
; Compiler: compiled
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
DisableDirPage=true
DisableProgramGroupPage=false
CloseApplications=True
DirExistsWarning=1
ShowLanguageDialog=0
DisableWelcomePage=True
UsePreviousAppDir=false
WizardResizable=0
PrivilegesRequired=poweruser
