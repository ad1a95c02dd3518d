; Kind: an auto/yes/no directive with another word
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
DisableDirPage=maybe
