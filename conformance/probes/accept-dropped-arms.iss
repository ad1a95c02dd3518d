; Kind: accepted: lines the preprocessor drops are not compiled
; Compiler: compiled
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
#if VER >= EncodeVer(6,6,0)
WizardStyle=modern dynamic
Bogus=1
#endif
#define Feature
#ifndef Feature
Bogus2=1
#elif VER < EncodeVer(6,0,0)
Bogus3=1
#else
AppPublisher=Me
#endif
#if 0
[ISSigKeys]
#endif
