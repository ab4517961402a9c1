#!/bin/sh
printf '%s\n' 'Rename this batchfile if you want to use it again'
printf '%s\n' 'Starting at 12:34:56 ' >> renderJob3.log
printf '%s\n' 'Rendering renderJob3layer0.png (/maps/`id`/$(touch pwned)_normal_north.png) ' >> renderJob3.log
./ravelin_g_renderer 'custom' '/tmp/odd path/World'\''s $(x)' 'name' '$(touch pwned)' 'normal' 'north' 'automirror' 'progress' 'renderJob3progress.log' 'environment' '/home/user/My Saves/' 'verbosity' '1' 'alpha' 'outfile' 'renderJob3layer0.png'
printf '%s\n' 'Post Processing /maps/`id`/$(touch pwned)_normal_north.png ' >> renderJob3.log
./ravelin_g_post_processor 'input' 'renderJob3layer0.png' 'delete' 'output' '/maps/`id`/$(touch pwned)_normal_north.png'

printf '%s\n' 'Rendering renderJob3layer0.png (/maps/`id`/a'\''b; rm -rf x_normal_north.png) ' >> renderJob3.log
./ravelin_g_renderer 'folder' 'World1' 'name' 'a'\''b; rm -rf x' 'normal' 'north' 'automirror' 'progress' 'renderJob3progress.log' 'environment' '/home/user/My Saves/' 'verbosity' '1' 'alpha' 'outfile' 'renderJob3layer0.png'
printf '%s\n' 'Post Processing /maps/`id`/a'\''b; rm -rf x_normal_north.png ' >> renderJob3.log
./ravelin_g_post_processor 'input' 'renderJob3layer0.png' 'delete' 'output' '/maps/`id`/a'\''b; rm -rf x_normal_north.png'

rm -f renderJob3.log
rm -f renderJob3progress.log
