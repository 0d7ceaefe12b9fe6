// The build under test: ZUMI_BUILD_DIR (ctest sets it), else build/ in the working folder.
import { join, resolve } from 'node:path';

export const buildDir = resolve(process.env.ZUMI_BUILD_DIR ?? 'build');
export const testHost = join(buildDir, 'zumi-test');
