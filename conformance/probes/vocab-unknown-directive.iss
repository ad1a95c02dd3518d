; Kind: an unknown [Setup] directive
[Setup]
AppName=My
AppVersion=1
DefaultDirName={autopf}\My
AppNme=x
