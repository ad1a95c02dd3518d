; Kind: unbalanced parentheses in an architecture expression
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
ArchitecturesAllowed=(x64compatible
