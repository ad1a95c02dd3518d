[Setup]
AppName=x
[Files]
Source: a; DestDir: b
; comment
[code]
begin end.
