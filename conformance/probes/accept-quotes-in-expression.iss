; Kind: accepted: quotes inside a preprocessor expression
; Compiler: compiled
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
#define Name "MyApp"
[Registry]
Root: HKCU; Subkey: {#"Software\Classes\" + Name}; ValueType: string; ValueName: ""; ValueData: "x"; Flags: uninsdeletekey
