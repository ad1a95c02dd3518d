; Kind: required [Setup] directive AppVersion (or AppVerName)
[Setup]
AppName=My
DefaultDirName={autopf}\My
