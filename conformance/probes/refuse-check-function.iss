; Kind: a Check function [Code] does not declare
; Compiler: line 8: Required function or procedure 'NoSuchFunction' not found.
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Source: "compiler:Default.isl"; DestDir: "{app}"; Check: NoSuchFunction
[Code]
function Other: Boolean;
begin
  Result := True;
end;
