; Small messages file for tests
[LangOptions]
LanguageName=English

[Messages]
SetupAppTitle=Setup
ButtonNext=&Next >
WelcomeLabel2=This will install [name/ver].%n%nIt is recommended that you close all other applications.
; a comment is no message
apostrophe=Gäste – café
ExitSetupTitle=Exit Setup

[CustomMessages]
NameAndVersion=%1 version %2
