; Kind: accepted: // comment lines in sections
; Compiler: compiled
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
// a comment of the preprocessor
[Files]
// Source: nothing; this is a comment
[Run]
  // Filename: also a comment
