; Kind: a [Setup] boolean expression names a function [Code] does not declare
; Compiler: not compiled yet
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
ChangesAssociations=NoSuchFunction
[Code]
function Other: Boolean;
begin
  Result := True;
end;
