; Kind: a yes/no directive with another word
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
DisableWelcomePage=maybe
