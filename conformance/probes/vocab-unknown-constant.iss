; Kind: an unknown constant
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
[Dirs]
Name: "{ap}\data"
