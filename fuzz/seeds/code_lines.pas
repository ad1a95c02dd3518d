(* code seed *)
procedure InitializeWizard(); { open
 still } begin S := 'it''s' + #13#10 + {#Name} + $FF + 1.5e3; // c
asm mov eax, 1 end;
property X: Integer read FX; {$IFDEF A}(*$R+*) (* open
*) #define X
