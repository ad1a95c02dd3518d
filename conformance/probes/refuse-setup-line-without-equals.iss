; Kind: a [Setup] line without =
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
AppPublisher
