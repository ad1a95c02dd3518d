; Kind: a word list with an unknown word
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
PrivilegesRequiredOverridesAllowed=commandline bogus
