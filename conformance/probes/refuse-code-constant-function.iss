; Kind: a {code:...} function [Code] does not declare
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Icons]
Name: "{group}\My"; Filename: "{code:NoSuchGetter}"
[Code]
function Other(Param: String): String;
begin
  Result := Param;
end;
