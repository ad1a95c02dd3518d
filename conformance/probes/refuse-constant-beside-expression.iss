; Kind: an unknown constant beside a preprocessor expression
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
#define MyAppExeName "x.exe"
[Icons]
Name: "{group}\My"; Filename: "{appp}\{#MyAppExeName}"
