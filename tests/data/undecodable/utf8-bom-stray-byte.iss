; marked as UTF-8
[Setup]
AppName=Café
