; Kind: an unknown entry parameter
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Files]
Sorce: "compiler:Default.isl"; DestDir: "{app}"
