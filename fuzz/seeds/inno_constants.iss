 Name: "{group}\{cm:Uninstall,{#App}}"; Flags: {{x} string: /* c
  [Code]
#if 1 ; c
AppName={app}=x;y {$IFDEF A}
