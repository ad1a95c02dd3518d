; Kind: accepted: PrivilegesRequired=none
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
PrivilegesRequired=none
