; Kind: an include file that does not exist
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
#include "no-such-include.iss"

