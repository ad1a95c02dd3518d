; Kind: a word list with an unknown word
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
PrivilegesRequiredOverridesAllowed=commandline bogus
