; Kind: a file named by a directive does not exist
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
LicenseFile=no-such-licence.txt
